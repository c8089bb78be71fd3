# The Windows cross build takes pugixml and GoogleTest from their sources, since Debian packages
# their libraries for Linux only: pugixml from Debian's source package, which
# scripts/setup-windows.sh fetches into build-deps/, and GoogleTest from the sources that the
# googletest package installs. Included before the project's warning flags, which are not
# theirs to meet.
set(TREVANTO_PUGIXML_SOURCE "${PROJECT_SOURCE_DIR}/build-deps/pugixml" CACHE PATH
    "Sources of pugixml for the Windows cross build")
set(TREVANTO_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH
    "Sources of GoogleTest for the Windows cross build")

foreach(required "${TREVANTO_PUGIXML_SOURCE}/src/pugixml.cpp"
                 "${TREVANTO_GOOGLETEST_SOURCE}/CMakeLists.txt")
  if(NOT EXISTS "${required}")
    message(FATAL_ERROR "Falta ${required}: ejecute scripts/setup-windows.sh")
  endif()
endforeach()

add_library(pugixml_static STATIC "${TREVANTO_PUGIXML_SOURCE}/src/pugixml.cpp")
target_include_directories(pugixml_static SYSTEM PUBLIC "${TREVANTO_PUGIXML_SOURCE}/src")
add_library(pugixml::static ALIAS pugixml_static)

set(BUILD_GMOCK OFF CACHE BOOL "The tests use GoogleTest alone" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "GoogleTest is built for the tests, not installed" FORCE)
# It names its targets GTest::gtest and GTest::gtest_main itself, as the installed package does.
add_subdirectory("${TREVANTO_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
