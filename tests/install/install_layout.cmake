# cmake --install of the build into a temporary prefix: every file the
# installation brings, and nothing else, where it belongs; the programs run
# from there, and the batch tool loads the GDAL module installed beside it.
# Run by CTest (tests/CMakeLists.txt) with BUILD_DIR, SOURCE_DIR, LIBDIR,
# MANDIR, MODULE_FROM_BIN, SAMPLE_FROM_BIN, GUIDE_DIR, GUIDE_FROM_BIN, VERSION
# and the paths of the checking tools found (empty when missing).

execute_process(COMMAND mktemp -d OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE)
set(problems "")
# A condition given as text is evaluated as if() would read it written out.
macro(check condition text)
  cmake_language(EVAL CODE "if(${condition})\n set(holds TRUE)\nelse()\n set(holds FALSE)\nendif()")
  if(NOT holds)
    string(APPEND problems "${text}\n")
  endif()
endmacro()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
check("result EQUAL 0" "cmake --install failed: ${error}")

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
list(SORT installed)
set(expected
    bin/tessel2
    bin/tessel2-cli
    ${LIBDIR}/tessel2/tessel2_gdal.so
    ${LIBDIR}/tessel2/tessel2_qt.so
    ${LIBDIR}/tessel2/tessel2_threads.so
    share/applications/tessel2.desktop
    share/bash-completion/completions/tessel2-cli
    share/icons/hicolor/256x256/apps/tessel2.png
    share/icons/hicolor/48x48/apps/tessel2.png
    share/icons/hicolor/scalable/apps/tessel2.svg
    ${MANDIR}/man1/tessel2-cli.1.gz
    ${MANDIR}/man1/tessel2.1.gz
    share/mime/packages/tessel2.xml
    share/tessel2/samples/volcano.ts2
    ${GUIDE_DIR}/histogram.png
    ${GUIDE_DIR}/index.html
    ${GUIDE_DIR}/relief.png
    ${GUIDE_DIR}/slope-legend.png
    ${GUIDE_DIR}/slope.png)
list(SORT expected)
string(REPLACE ";" "\n  " listed "${installed}")
check("installed STREQUAL expected" "installed files:\n  ${listed}")

# The programs find the module and the sample from their own folder.
check("EXISTS ${prefix}/bin/${MODULE_FROM_BIN}/tessel2_gdal.so" "no module at bin/${MODULE_FROM_BIN}")
check("EXISTS ${prefix}/bin/${SAMPLE_FROM_BIN}/volcano.ts2" "no sample at bin/${SAMPLE_FROM_BIN}")
check("EXISTS ${prefix}/bin/${GUIDE_FROM_BIN}/index.html" "no guide at bin/${GUIDE_FROM_BIN}")

# The guide's page: every picture it shows installed beside it, as a PNG, and
# the figures filled in.
set(guide ${prefix}/${GUIDE_DIR})
set(page "")
if(EXISTS ${guide}/index.html)
  file(READ ${guide}/index.html page)
endif()
string(REGEX MATCHALL "src=\"[^\"]*\"" pictures "${page}")
check("pictures" "the guide shows no picture")
foreach(picture IN LISTS pictures)
  string(REGEX REPLACE "^src=\"(.*)\"$" "\\1" name "${picture}")
  set(signature "")
  if(EXISTS ${guide}/${name})
    file(READ ${guide}/${name} signature LIMIT 8 HEX)
  endif()
  check("signature STREQUAL \"89504e470d0a1a0a\"" "the guide's picture ${name} is not a PNG installed beside it")
endforeach()
string(FIND "${page}" "@" unfilled)
check("unfilled EQUAL -1" "the guide holds a figure not filled in")

foreach(program tessel2 tessel2-cli)
  execute_process(COMMAND ${prefix}/bin/${program} --version OUTPUT_VARIABLE out RESULT_VARIABLE result)
  check("result EQUAL 0 AND out STREQUAL \"${program} ${VERSION}\n\"" "${program} --version: ${result} ${out}")
endforeach()

# An ESRI grid read through GDAL: the loader reports the module it loads.
file(WRITE ${prefix}/grid.asc "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n3 4\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files
                        ${prefix}/bin/tessel2-cli import gdal ${prefix}/grid.asc -o ${prefix}/grid.ts2
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE loaded)
string(FIND "${loaded}" "file=${prefix}/bin/${MODULE_FROM_BIN}/tessel2_gdal.so" at)
check("result EQUAL 0 AND at GREATER -1" "the installed tessel2-cli did not load the installed module")

# A picture with text painted on it: the Qt module, loaded on first use.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files
                        ${prefix}/bin/tessel2-cli histogram ${prefix}/grid.ts2 --min 0 --max 4 --width 1 -o ${prefix}/hist.png
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE loaded)
string(FIND "${loaded}" "file=${prefix}/bin/${MODULE_FROM_BIN}/tessel2_qt.so" at)
check("result EQUAL 0 AND at GREATER -1 AND EXISTS ${prefix}/hist.png" "the installed tessel2-cli did not load the installed Qt module")

# A large file written on two threads: the OpenMP module, loaded on first use.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files TESSEL2_THREADS=2
                        ${prefix}/bin/tessel2-cli resample ${prefix}/share/tessel2/samples/volcano.ts2 --to 1200,1200
                        -o ${prefix}/large.ts2
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE loaded)
string(FIND "${loaded}" "file=${prefix}/bin/${MODULE_FROM_BIN}/tessel2_threads.so" at)
check("result EQUAL 0 AND at GREATER -1" "the installed tessel2-cli did not load the installed OpenMP module")

# The files the desktop reads, checked by its own tools where they are there.
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/tessel2.desktop
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  check("result EQUAL 0" "desktop-file-validate: ${out}")
endif()
if(UPDATE_MIME_DATABASE)
  execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${prefix}/share/mime RESULT_VARIABLE result ERROR_VARIABLE out)
  check("result EQUAL 0 AND EXISTS ${prefix}/share/mime/application/x-tessel2.xml" "update-mime-database: ${out}")
endif()
if(GROFF)
  # tessel2-cli.1 is made by the build (its list of import kinds).
  foreach(page ${SOURCE_DIR}/dist/tessel2.1 ${BUILD_DIR}/dist/tessel2-cli.1)
    execute_process(COMMAND ${GROFF} -k -Tutf8 -man -ww -z ${page} RESULT_VARIABLE result ERROR_VARIABLE out)
    check("result EQUAL 0 AND out STREQUAL \"\"" "${page}: ${out}")
  endforeach()
endif()
execute_process(COMMAND bash -n ${prefix}/share/bash-completion/completions/tessel2-cli RESULT_VARIABLE result)
check("result EQUAL 0" "the bash completion does not parse")

file(REMOVE_RECURSE ${prefix})
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
