# Warnings for the project's own targets; errors when NIMBORA_WERROR is on (the ci preset).
# GCC's maybe-uninitialized analysis misfires on std::optional and std::function inside the standard
# library when the sanitizers instrument the code, so only the definite -Wuninitialized stays on.
function(nimbora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers
                                           $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
                                           $<$<BOOL:${NIMBORA_WERROR}>:-Werror>)
endfunction()

# nimbora_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A module library whose public headers live in <folder>/include.
function(nimbora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  # Public headers use C++20, so whoever includes them builds as C++20 too.
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  nimbora_warnings(${name})
endfunction()

# nimbora_test(<name> [SERIAL] SOURCES ... LIBS ... [ENV VAR=value ...])
# One GoogleTest executable; every case is discovered by ctest and gets the given environment.
# SERIAL cases run alone: they drive real windows through an X server, where a loaded machine
# delays input and frames past the cases' waits.
function(nimbora_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  nimbora_warnings(${name})
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300 RUN_SERIAL ${serial})
  if(ARG_ENV)
    # Discovery splits list-valued properties into separate words, so the environment is set by a
    # script that ctest runs after it has read the discovered tests.
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
    file(WRITE "${script}"
         "foreach(test IN LISTS ${name}_TESTS)\n"
         "  set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT [==[${ARG_ENV}]==])\n"
         "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
  endif()
endfunction()
