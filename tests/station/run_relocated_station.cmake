# Copies the staged installation elsewhere and starts the copied program for a few seconds: it must
# take the copy as its installation, so its log and data folders appear there.
# Arguments: -DSTAGE=<staged installation> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${STAGE}/" DESTINATION "${WORK}/Posto de Teste")
set(root "${WORK}/Posto de Teste")
file(REMOVE "${root}/bin/debug.txt")
file(REMOVE_RECURSE "${root}/bin/Log" "${root}/opa/data/cont_simples")
# The station runs until the operator leaves it; the time limit ends it.
execute_process(COMMAND "${root}/bin/Fumetra" TIMEOUT 8 OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(missing "")
foreach(expected "${root}/bin/Log/log.ini" "${root}/opa/data/cont_simples")
  if(NOT EXISTS "${expected}")
    string(APPEND missing " ${expected}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(missing)
  message(FATAL_ERROR "missing after start-up:${missing}\n${out}\n${err}")
endif()
