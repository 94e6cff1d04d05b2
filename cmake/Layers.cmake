# Every layer is one library made of the sources in its folder; its tests are one executable made
# of the sources in the mirrored test folder.

function(gandelor_layer name)
  cmake_parse_arguments(LAYER "" "DIR" "DEPENDS" ${ARGN})
  if(NOT LAYER_DIR)
    set(LAYER_DIR ${name})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${LAYER_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${LAYER_DEPENDS})
  endif()
endfunction()

function(gandelor_layer_tests name)
  cmake_parse_arguments(TESTS "" "DIR" "DEPENDS" ${ARGN})
  if(NOT TESTS_DIR)
    set(TESTS_DIR ${name})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${TESTS_DIR}/*.cpp)
  if(sources)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${TESTS_DEPENDS} test_support GTest::gtest_main
                                                GTest::gmock)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "GANDELOR_BIN=${CMAKE_BINARY_DIR}/bin")
  endif()
endfunction()
