# cmake -DFOLDER=<folder> -P CheckSharedData.cmake: says whether a folder of the shared test data is
# there. Missing, it is named as skipped, or fails the run when KEL_REQUIRE_SHARED_DATA asks for it.
get_filename_component(folder "${FOLDER}" ABSOLUTE)
if(IS_DIRECTORY "${folder}")
    message(STATUS "${folder} is there")
elseif(DEFINED ENV{KEL_REQUIRE_SHARED_DATA} AND NOT "$ENV{KEL_REQUIRE_SHARED_DATA}" STREQUAL "0")
    message(FATAL_ERROR "${folder} is missing, and this run requires the shared test data")
else()
    message(STATUS "${folder} is missing: the tests that read it are skipped")
endif()
