# The layer rule: layers include one way, app -> charts -> genealogy -> diagram -> platform, and the
# database library stands alone. Reads every #include "..." of the sources below SOURCE_DIR and fails,
# naming the rule, on one that points up or sideways. Run at build time (cmake -DSOURCE_DIR=... -P).
#
# What each folder may include, by the first folder of the included path. The database layer binds the
# library through its one public header, so that header alone is open to it.
set(allowed_platform platform)
set(allowed_kdfuncn kdfuncn)
set(allowed_diagram diagram platform)
set(allowed_genealogy genealogy diagram platform kdfuncn/KdFuncn.h)
set(allowed_charts charts genealogy diagram platform)
set(allowed_app app resources charts genealogy diagram platform)
set(allowed_resources resources platform)
set(allowed_support support platform)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckLayers: SOURCE_DIR not set")
endif()

set(rule "layers include one way: app -> charts -> genealogy -> diagram -> platform; kdfuncn stands alone")
set(violations "")

# check_file(FILE LAYER ALLOWED...): every quoted include of FILE must start with an allowed entry.
function(check_file file layer)
    set(allowed ${ARGN})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
        if(NOT included MATCHES "/")
            continue() # a header beside the file
        endif()
        set(ok FALSE)
        foreach(prefix IN LISTS allowed)
            if(included STREQUAL prefix OR included MATCHES "^${prefix}/")
                set(ok TRUE)
                break()
            endif()
        endforeach()
        if(NOT ok)
            file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
            string(REPLACE ";" ", " allowed_text "${allowed}")
            set(violations "${violations}  ${rel} includes \"${included}\": ${layer} may include only ${allowed_text}\n"
                PARENT_SCOPE)
        endif()
    endforeach()
endfunction()

function(check_folder folder layer)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.c")
    foreach(f IN LISTS files)
        check_file("${f}" "${folder}" ${ARGN})
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

foreach(layer platform kdfuncn diagram genealogy charts app resources)
    check_folder(${layer} ${layer} ${allowed_${layer}})
endforeach()

# A layer's tests see what the layer sees, the fixtures of the tests of the layers it sees (a chart
# test fills boxes from the database layer's fixture), the shared test support and the fuzz targets'
# helper classes.
check_folder(tests/support tests/support tests/support ${allowed_support})
foreach(layer platform kdfuncn diagram genealogy charts app)
    set(fixtures)
    foreach(seen IN LISTS allowed_${layer})
        if(NOT seen MATCHES "/")
            list(APPEND fixtures tests/${seen})
        endif()
    endforeach()
    check_folder(tests/${layer} tests/${layer} ${fixtures} tests/support fuzz ${allowed_${layer}})
endforeach()
# The tests built without the sanitizers stand alone on the platform layer's sources.
check_folder(tests/unsanitized tests/unsanitized ${allowed_platform})

if(violations)
    message(FATAL_ERROR "Layer rule broken (${rule}):\n${violations}")
endif()
