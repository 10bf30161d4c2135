# Shared build settings and the two helpers every folder uses:
#   pulsarion_library(NAME)           a static library with src/ on its public include path
#   pulsarion_test(NAME LIBS a b ...) a GoogleTest binary registered with CTest

set(PULSARION_WARNINGS -Wall -Wextra -Wno-multichar -Wno-unused-parameter)
if(PULSARION_WERROR)
  list(APPEND PULSARION_WARNINGS -Werror)
endif()

if(PULSARION_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A target whose folder has no sources yet still builds, so that a new folder can join
# the build before its first file is written.
file(WRITE ${CMAKE_BINARY_DIR}/pulsarion_empty.cpp "")
function(_pulsarion_ensure_sources name)
  get_target_property(sources ${name} SOURCES)
  if(NOT sources)
    target_sources(${name} PRIVATE ${CMAKE_BINARY_DIR}/pulsarion_empty.cpp)
  endif()
endfunction()

function(pulsarion_library name)
  add_library(${name} STATIC)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _pulsarion_ensure_sources [[${name}]])")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${PULSARION_WARNINGS})
endfunction()

function(pulsarion_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name})
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _pulsarion_ensure_sources [[${name}]])")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${PULSARION_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Discovery at test time keeps the build independent of the machine's display and cores.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# A libFuzzer target: clang++ with -fsanitize=fuzzer,address.
function(pulsarion_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
endfunction()

if(PULSARION_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  # The libFuzzer convention: code may quieten itself for fuzzing.
  add_compile_definitions(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
  add_link_options(-fsanitize=address,undefined)
endif()

# pulsarion_pack_help(TARGET): the help packed into a program after its link.
include(${CMAKE_CURRENT_LIST_DIR}/PulsarionHelp.cmake)
