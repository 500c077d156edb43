# The layer check itself: a tree with an upward include must fail with the rule named, and the same
# tree without it must pass. Run by CTest as: cmake -DWORK_DIR=... -DCHECK=.../CheckLayers.cmake -P this
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/platform/base/Low.h" "#pragma once\n#include \"platform/base/Other.h\"\n")
file(WRITE "${WORK_DIR}/diagram/model/High.h" "#pragma once\n#include \"platform/base/Low.h\"\n")
file(WRITE "${WORK_DIR}/genealogy/Db.h" "#pragma once\n#include \"kdfuncn/KdFuncn.h\"\n")
# A layer's tests may use the fixtures of the tests of a layer below, never of one above.
file(WRITE "${WORK_DIR}/tests/charts/Fill.cpp" "#include \"tests/genealogy/Fixture.h\"\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "a tree that keeps the rule was refused:\n${err}")
endif()

file(APPEND "${WORK_DIR}/platform/base/Low.h" "#include \"diagram/model/High.h\"\n")
file(APPEND "${WORK_DIR}/genealogy/Db.h" "#include \"kdfuncn/CKdSession.h\"\n")
file(WRITE "${WORK_DIR}/tests/genealogy/Up.cpp" "#include \"tests/charts/Helper.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE err)
string(REPLACE "\n" " " flat "${err}")
string(REGEX REPLACE " +" " " flat "${flat}")
if(rc EQUAL 0)
    message(FATAL_ERROR "an upward include passed the check")
endif()
foreach(expected "Layer rule broken" "platform/base/Low.h includes \"diagram/model/High.h\""
                 "genealogy/Db.h includes \"kdfuncn/CKdSession.h\""
                 "tests/genealogy/Up.cpp includes \"tests/charts/Helper.h\"")
    string(FIND "${flat}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the check's message lacks '${expected}':\n${err}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
