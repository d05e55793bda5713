# The folders of src/ in their order, from src/folders.txt.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/folders.txt VELMOR_FOLDER_ORDER REGEX "^[a-z]")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/folders.txt)

# A test binary of the .cpp files of DIR (the current source folder by default); every test of it
# is its own CTest test, and whole_<binary> runs the binary entire in one process too, so that what
# one test leaves behind for the next (globals, hooks, open forms, settings) fails there.
function(velmor_test name)
    cmake_parse_arguments(T "" "DIR" "LIBS;SOURCES" ${ARGN})
    if(NOT T_DIR)
        set(T_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    # A folder with rooms keeps the tests of each room in a sub-folder of the same name.
    file(GLOB sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp ${T_DIR}/*/*.cpp)
    add_executable(${name} ${sources} ${T_SOURCES})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${T_DIR})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${rel})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES FIXTURES_REQUIRED pg ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
    add_test(NAME whole_${name} COMMAND ${name})
    # The whole runs are the longest tests by far: started first, they do not hold the end of a
    # parallel run when CTest has no times of an earlier run to order by.
    set_tests_properties(whole_${name} PROPERTIES
        FIXTURES_REQUIRED pg ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 2400 COST 1000)
endfunction()

# The registration of a binary's forms (registerProgramForms, src/app/program.cpp) over the given
# domain folders, put in the folders' order: a later folder may replace what an earlier registered.
function(velmor_registration target)
    set(includes "")
    set(calls "")
    foreach(folder IN LISTS VELMOR_FOLDER_ORDER)
        if(folder IN_LIST ARGN)
            string(APPEND includes "#include \"${folder}/forms.h\"\n")
            string(APPEND calls " X(${folder})")
        endif()
    endforeach()
    set(dir ${PROJECT_BINARY_DIR}/registration/${target})
    file(CONFIGURE OUTPUT ${dir}/folderforms.h CONTENT
         "// Made by CMake from src/folders.txt: the domain folders of ${target}.\n${includes}#define VELMOR_FOLDERS(X)${calls}\n")
    target_include_directories(${target} PRIVATE ${dir})
endfunction()

# velmor_folder(NAME [USES FOLDER...]): the domain folder src/NAME, built from this one line.
# - velmor_NAME_logic, src/NAME/logic: Qt Core and the logic of the folders it uses, so that the
#   command-line tools and the tests without windows use it;
# - velmor_NAME, src/NAME: its forms, over its logic, the forms of the folders it uses and the
#   framework;
# - test_NAME, tests/NAME, whose forms are those of NAME and of every folder it uses.
# The rooms of a folder (src/NAME/ROOM, with its ROOM/logic, and tests/NAME/ROOM) go into the same
# three targets: a room is a place to find things in, not a library.
# scripts/check-layers holds the folder order and the logic/forms split over these lines.
function(velmor_folder name)
    cmake_parse_arguments(F "" "" "USES" ${ARGN})
    set(uses ${F_USES})
    get_property(declared GLOBAL PROPERTY VELMOR_DOMAIN_FOLDERS)
    foreach(used IN LISTS F_USES)
        if(NOT used IN_LIST declared)
            message(FATAL_ERROR "velmor_folder(${name}): ${used} is not a domain folder declared before it")
        endif()
        get_property(deeper GLOBAL PROPERTY VELMOR_USES_${used})
        list(APPEND uses ${deeper})
    endforeach()
    list(REMOVE_DUPLICATES uses)
    set_property(GLOBAL PROPERTY VELMOR_USES_${name} ${uses})
    set_property(GLOBAL APPEND PROPERTY VELMOR_DOMAIN_FOLDERS ${name})

    set(used_logic ${uses})
    list(TRANSFORM used_logic REPLACE "(.+)" "velmor_\\1_logic")
    set(used_forms ${uses})
    list(TRANSFORM used_forms PREPEND velmor_)

    set(src ${PROJECT_SOURCE_DIR}/src/${name})
    # Headers are listed too, so that a new Q_OBJECT header reaches moc on an existing build.
    file(GLOB logic_units CONFIGURE_DEPENDS ${src}/logic/*.cpp ${src}/*/logic/*.cpp)
    if(logic_units)
        file(GLOB logic_sources CONFIGURE_DEPENDS ${src}/logic/*.cpp ${src}/logic/*.h ${src}/logic/*.qrc
             ${src}/*/logic/*.cpp ${src}/*/logic/*.h ${src}/*/logic/*.qrc)
        add_library(velmor_${name}_logic STATIC ${logic_sources})
        set(scope PUBLIC)
    else()
        add_library(velmor_${name}_logic INTERFACE)
        set(scope INTERFACE)
    endif()
    target_link_libraries(velmor_${name}_logic ${scope} ${used_logic} velmor_schema velmor_core Qt6::Core)

    file(GLOB forms_sources CONFIGURE_DEPENDS ${src}/*.cpp ${src}/*.h ${src}/*/*.cpp ${src}/*/*.h)
    list(FILTER forms_sources EXCLUDE REGEX "/logic/[^/]*$")
    add_library(velmor_${name} STATIC ${forms_sources})
    target_link_libraries(velmor_${name} PUBLIC velmor_${name}_logic ${used_forms} velmor_framework)
    set_target_properties(velmor_${name} PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/src/${name})
    if(logic_units)
        set_target_properties(velmor_${name}_logic PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/src/${name}/logic)
    endif()

    if(EXISTS ${PROJECT_SOURCE_DIR}/tests/${name})
        velmor_test(test_${name} DIR ${PROJECT_SOURCE_DIR}/tests/${name}
                    SOURCES ${PROJECT_SOURCE_DIR}/src/app/program.cpp ${PROJECT_SOURCE_DIR}/tests/support/registrations.cpp
                    LIBS velmor_formsupport velmor_${name} velmor_testsupport Qt6::Test)
        velmor_registration(test_${name} ${name} ${uses})
    endif()
endfunction()
