# Copies the staged installation elsewhere and starts the copied program for a few seconds: it must
# take the copy as its installation, so its log and data folders appear there, and the leftover of
# an interrupted write is removed and logged.
# Arguments: -DSTAGE=<staged installation> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${STAGE}/" DESTINATION "${WORK}/Posto de Teste")
set(root "${WORK}/Posto de Teste")
file(REMOVE "${root}/bin/debug.txt")
file(REMOVE_RECURSE "${root}/bin/Log" "${root}/opa/data/cont_simples")
# A temporary file that an interrupted write of the configuration left: the start-up removes it
# and logs it.
set(leftover "${root}/data/conf/.res_opcoes.ini.tmp-a1B2c3")
file(WRITE "${leftover}" "[Geral]\r\nEquipamen")
# The station runs until the operator leaves it: it is ended once its start-up has logged the removed
# leftover and made its data folders, or after a minute, however long a loaded machine takes.
execute_process(COMMAND sh -c [=[
  "$1" & station=$!
  i=0
  until { grep -qs 'tmp-a1B2c3' "$2" && [ -d "$3" ]; } || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done
  sleep 1
  kill $station 2>/dev/null
  wait $station 2>/dev/null
  exit 0
]=] sh "${root}/bin/Fumetra" "${root}/bin/Log/log.ini" "${root}/opa/data/cont_simples"
  TIMEOUT 120 OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(missing "")
foreach(expected "${root}/bin/Log/log.ini" "${root}/opa/data/cont_simples")
  if(NOT EXISTS "${expected}")
    string(APPEND missing " ${expected}")
  endif()
endforeach()
set(problems "")
if(missing)
  string(APPEND problems "missing after start-up:${missing}\n")
endif()
if(EXISTS "${leftover}")
  string(APPEND problems "the leftover ${leftover} is still there\n")
elseif(EXISTS "${root}/bin/Log/log.ini")
  file(READ "${root}/bin/Log/log.ini" log)
  string(FIND "${log}" ".res_opcoes.ini.tmp-a1B2c3" logged)
  if(logged EQUAL -1)
    string(APPEND problems "the removed leftover is not in the log\n")
  endif()
endif()
file(REMOVE_RECURSE "${WORK}")
if(problems)
  message(FATAL_ERROR "${problems}${out}\n${err}")
endif()
