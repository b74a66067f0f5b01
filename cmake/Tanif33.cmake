# tanif33_test(NAME <name> LABEL <label> SOURCES <files...> LIBS <targets...> [LEAKS])
# One GoogleTest executable; each of its tests becomes a CTest test carrying
# the folder's label, so `ctest -L raster` runs just that layer. LEAKS: under
# the sanitizers the program is checked for leaks as it ends (for programs
# that do not start Qt's platform; cmake/sanitizers/lsan.supp holds what is
# not ours).
function(tanif33_test)
  cmake_parse_arguments(T "LEAKS" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(TANIF33_SANITIZE)
    target_sources(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizers/test_defaults.cpp)
    if(T_LEAKS)
      set(check_leaks 1)
    else()
      set(check_leaks 0)
    endif()
    target_compile_definitions(${T_NAME} PRIVATE TANIF33_CHECK_LEAKS=${check_leaks}
      TANIF33_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/cmake/sanitizers/lsan.supp")
  endif()
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Installing: the program folder holds the game (component "game": the
# program, its metafile helper, the control libraries and their registry, the
# pictures, the models and the help); the developer tools come only with
# `cmake --install build --component dev`. Binaries are installed stripped,
# as a player wants them; a packager that strips and keeps the debug symbols
# itself turns TANIF33_INSTALL_STRIP off.
option(TANIF33_INSTALL_STRIP "Strip the installed program, helper, control libraries and tools" ON)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

# tanif33_install(<targets...> [COMPONENT dev]): installs executables and
# shared libraries into the program folder, stripped.
function(tanif33_install)
  cmake_parse_arguments(I "" "COMPONENT" "" ${ARGN})
  if(I_COMPONENT)
    set(component COMPONENT ${I_COMPONENT} EXCLUDE_FROM_ALL)
  else()
    set(component COMPONENT game)
  endif()
  install(TARGETS ${I_UNPARSED_ARGUMENTS} RUNTIME DESTINATION . ${component} LIBRARY DESTINATION . ${component})
  if(TANIF33_INSTALL_STRIP AND CMAKE_STRIP)
    foreach(target ${I_UNPARSED_ARGUMENTS})
      install(CODE "execute_process(
        COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:${target}>\"
        COMMAND_ERROR_IS_FATAL ANY)" ${component})
    endforeach()
  endif()
endfunction()
