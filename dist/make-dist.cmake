# Makes the distribution files (cmake -P, run by the dist target): puts the programs, the help,
# README.txt and the zlib licence into a stage folder, zips that folder's files with
# reminder.ini (which makes the unpacked copy portable) as the portable zip and packs them
# without it with makensis (installer.nsi) into the installer.
# A release always ships its help: without BIN/reminder.chm this fails, unless the environment
# variable TALLYMOON_DIST_WITHOUT_HELP is 1 (a help-less distribution, for tests only).
cmake_minimum_required(VERSION 3.20)
foreach(name VERSION PUBLISHER BUILD_TYPE BIN SOURCE ICON ZLIB_HEADER MAKENSIS STAGE OUT)
    if(NOT DEFINED ${name} OR "${${name}}" STREQUAL "" OR "${${name}}" MATCHES "-NOTFOUND$")
        message(FATAL_ERROR "dist: ${name} is not known (makensis: install nsis, e.g. with tools/bootstrap)")
    endif()
endforeach()
if(NOT BUILD_TYPE STREQUAL "Release")
    message(FATAL_ERROR "dist: the distribution is made from a Release build, this tree is ${BUILD_TYPE}")
endif()

set(files reminder.exe velcast.exe)
if(EXISTS ${BIN}/reminder.chm)
    list(APPEND files reminder.chm)
elseif("$ENV{TALLYMOON_DIST_WITHOUT_HELP}" STREQUAL "1")
    message(WARNING "dist: no help file ${BIN}/reminder.chm; making a distribution without help")
else()
    message(FATAL_ERROR "dist: the help file ${BIN}/reminder.chm is missing; a release ships with "
                        "its help (TALLYMOON_DIST_WITHOUT_HELP=1 makes a distribution without it)")
endif()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE} ${OUT})
foreach(name ${files})
    file(COPY ${BIN}/${name} DESTINATION ${STAGE})
endforeach()

# Text files with CR LF line ends, as Windows editors expect them.
function(write_text name text)
    string(REGEX REPLACE "\r?\n" "\r\n" text "${text}")
    file(WRITE ${STAGE}/${name} "${text}")
endfunction()

file(READ ${SOURCE}/README.txt readme)
string(CONFIGURE "${readme}" readme @ONLY)
write_text(README.txt "${readme}")

# The zlib licence as the header of the zlib that was linked states it, version included.
file(READ ${ZLIB_HEADER} header)
string(FIND "${header}" "*/" end)
if(end LESS 0 OR NOT header MATCHES "^/\\*")
    message(FATAL_ERROR "dist: no licence comment at the top of ${ZLIB_HEADER}")
endif()
string(SUBSTRING "${header}" 2 ${end} licence)
string(REGEX REPLACE "[ \t\r\n]*\\*/$" "\n" licence "${licence}")
string(REGEX REPLACE "^ +" "" licence "${licence}")
write_text(zlib-license.txt
           "The programs reminder.exe and velcast.exe contain zlib, under this licence:\n\n${licence}")
list(APPEND files README.txt zlib-license.txt)

# The settings file that makes the zip's copy portable; the installer does not install it.
file(READ ${SOURCE}/reminder.ini settings_file)
write_text(reminder.ini "${settings_file}")
set(zip_files ${files} reminder.ini)

set(base tallymoon-reminder-${VERSION})
file(REMOVE ${OUT}/${base}-portable.zip ${OUT}/${base}-setup.exe)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT}/${base}-portable.zip --format=zip -- ${zip_files}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dist: zipping failed (${result})")
endif()

set(defines -DVERSION=${VERSION} -DVERSION4=${VERSION}.0 -DPUBLISHER=${PUBLISHER} -DSTAGE=${STAGE}
            -DICON=${ICON} -DOUTFILE=${OUT}/${base}-setup.exe)
if(reminder.chm IN_LIST files)
    list(APPEND defines -DHELP)
endif()
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 ${defines} ${SOURCE}/installer.nsi
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dist: makensis failed (${result})")
endif()
message(STATUS "dist: ${OUT}/${base}-portable.zip, ${OUT}/${base}-setup.exe")
