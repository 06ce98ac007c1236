# Copies the staged installation elsewhere, switches its language to English and runs the copied
# program: it must find the copy as its installation and read the configuration from there.
# Arguments: -DSTAGE=<staged installation> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${STAGE}/" DESTINATION "${WORK}/Posto de Teste")
set(root "${WORK}/Posto de Teste")
file(READ "${root}/data/conf/res_opcoes.ini" options)
string(REGEX REPLACE "idioma=[^\r\n]*" "idioma=English" options "${options}")
file(WRITE "${root}/data/conf/res_opcoes.ini" "${options}")
execute_process(COMMAND "${root}/bin/Fumetra" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${WORK}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Fumetra ended with ${rc}:\n${out}")
endif()
foreach(expected
    "Installation folder: ${root}\n"
    "Language: English (EN)"
    "  description: Cendoro - vehicle inspection"
    "  plug-in: ${root}\\library\\Cendoro.dll"
    "  fuel 1: Petrol (priority 1)")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${expected}\" in:\n${out}")
  endif()
endforeach()
