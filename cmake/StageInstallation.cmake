# cmake -DSOURCE=<installation tree> -DSTAGE=<stage folder> -P StageInstallation.cmake
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(f ${files})
  if(f STREQUAL "CMakeLists.txt")
    continue()
  endif()
  get_filename_component(dir ${STAGE}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SOURCE}/${f} ${STAGE}/${f} ONLY_IF_DIFFERENT)
endforeach()
foreach(dir bin bin/library_opa bin/log library data/personal data/Resultados
            k7/data/cont_simples opa/data/cont_simples imgs)
  file(MAKE_DIRECTORY ${STAGE}/${dir})
endforeach()
