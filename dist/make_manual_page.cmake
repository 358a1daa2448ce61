# Makes tessel2-cli(1), OUT, from SOURCE with the kinds of import that the
# batch tool CLI lists in its help (tessel2-cli import --help), one ".TP"
# entry a kind, in their order, so that the page lists what the program
# reads. Run by the build (dist/CMakeLists.txt).

execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CLI} import --help
                RESULT_VARIABLE result OUTPUT_VARIABLE help ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CLI} import --help: ${result}\n${error}")
endif()

# The positional KIND: "KIND TEXT:{gsi50,gsi250,...} REQUIRED", then (on the
# same line or the next) what each reads: "gsi50: ...; gsi250: ...".
if(NOT help MATCHES "\n  KIND TEXT:{([^}]*)} REQUIRED[ \n]+([^\n]*)\n")
  message(FATAL_ERROR "${CLI} import --help lists no KIND:\n${help}")
endif()
string(REPLACE "," ";" kinds "${CMAKE_MATCH_1}")
set(described "${CMAKE_MATCH_2}")

set(IMPORT_KINDS "")
foreach(kind IN LISTS kinds)
  if(NOT described MATCHES "^${kind}: ([^;]+)(; (.*))?$")
    message(FATAL_ERROR "${CLI} import --help does not say what ${kind} reads where it should: ${described}")
  endif()
  string(APPEND IMPORT_KINDS ".TP\n.B ${kind}\n${CMAKE_MATCH_1}\n")
  set(described "${CMAKE_MATCH_3}")
endforeach()
if(NOT described STREQUAL "")
  message(FATAL_ERROR "${CLI} import --help describes more kinds than it lists: ${described}")
endif()

configure_file(${SOURCE} ${OUT} @ONLY)
