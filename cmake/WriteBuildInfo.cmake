# Writes the build information the game shows (its asset "Debugging/BuildInfo") as JSON into OUTPUT: the revision of
# SOURCE_DIR, VERSION, this machine's name and the time of the build. Run at every build with cmake -P; the file is
# rewritten only when the revision, version or machine changed, so that the content is not repacked for nothing (the
# date is then the time of the first build of that revision).
#
#   cmake -DSOURCE_DIR=... -DVERSION=... -DOUTPUT=... -P WriteBuildInfo.cmake
foreach(required SOURCE_DIR VERSION OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "WriteBuildInfo.cmake needs -D${required}=...")
    endif()
endforeach()

find_package(Git QUIET)
set(revision "unknown")
if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=12 HEAD
        WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE found RESULT_VARIABLE status
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND found)
        set(revision "${found}")
    endif()
endif()
cmake_host_system_information(RESULT machine QUERY HOSTNAME)
string(TIMESTAMP build_date "%Y-%m-%dT%H:%M:%SZ" UTC)

# Quotes and backslashes would break the JSON; none of these should hold any, but a host name is not ours to trust.
foreach(text revision machine VERSION)
    string(REPLACE "\\" "\\\\" ${text} "${${text}}")
    string(REPLACE "\"" "\\\"" ${text} "${${text}}")
endforeach()

set(key "\"Revision\":\"${revision}\",\"Version\":\"${VERSION}\",\"Machine\":\"${machine}\"")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" previous)
    string(FIND "${previous}" "${key}" at)
    if(NOT at EQUAL -1)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}.tmp" "{\"BuildDate\":\"${build_date}\",${key}}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
