# Makes the user's guide in OUT: its pictures drawn by the batch tool CLI from
# the sample SAMPLE, as the windows draw them, and the page SOURCE with the
# figures the same tool gives. Run by the build (dist/CMakeLists.txt), so the
# guide shows what the program of the same build draws and counts.

# run(OUTPUT_VARIABLE COMMAND...): the command must succeed.
function(run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${result}\n${error}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${OUT})
set(work ${OUT}/../guide-work)
file(MAKE_DIRECTORY ${work})

# The relief of the guide's steps: magnification 1, the light from the
# north-west, 45° above the horizon.
run(ignored ${CLI} relief ${SAMPLE} -o ${OUT}/relief.png --magnification 1 --azimuth 315 --altitude 45)
# The slope and its map in the spectral colours from 0 to 45°.
run(ignored ${CLI} gradient ${SAMPLE} -o ${work}/slope.ts2)
run(ignored ${CLI} plane ${work}/slope.ts2 -o ${OUT}/slope.png --scale spectral --range 0,45
    --legend-out ${OUT}/slope-legend.png)
# Its histogram: 15 classes of 3° from 0 to 45°, the top of the chart at the
# largest frequency.
set(HISTOGRAM_OPTIONS --min 0 --max 45 --width 3 --xdiv 3 --ydiv 2)
run(histogram ${CLI} histogram ${work}/slope.ts2 ${HISTOGRAM_OPTIONS} -o ${OUT}/histogram.png)
string(REPLACE ";" " " HISTOGRAM_OPTIONS "${HISTOGRAM_OPTIONS}")

# The lines "key<TAB>value" the page quotes.
string(REPLACE "\n" ";" lines "${histogram}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([a-z-]+)\t(.*)$")
    string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" key)
    string(TOUPPER "${key}" key)
    set(FIGURE_${key} "${CMAKE_MATCH_2}")
  endif()
endforeach()
foreach(key MIN MAX MAX_FREQUENCY CELLS MEAN POPULATION_SD MEDIAN)
  if(NOT DEFINED FIGURE_${key})
    message(FATAL_ERROR "tessel2-cli histogram printed no ${key}:\n${histogram}")
  endif()
endforeach()

configure_file(${SOURCE} ${OUT}/index.html @ONLY)
