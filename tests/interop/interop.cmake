# Save files exchanged with .NET itself: a C# program (built with Mono's mcs, run with mono)
# reads the files our writer makes and writes files our reader must load. Included from
# tests/game/progress/CMakeLists.txt.
find_program(STACKORAMA_MCS mcs)
find_program(STACKORAMA_MONO mono)
if(NOT STACKORAMA_MCS OR NOT STACKORAMA_MONO)
  message(STATUS "mcs or mono not found: skipping the .NET save-file interoperability test")
  return()
endif()

set(interop_source ${CMAKE_CURRENT_LIST_DIR})
set(interop_build ${CMAKE_CURRENT_BINARY_DIR}/interop)
# GameData lives in its own Assembly-CSharp.dll so that BinaryFormatter names (and finds) the
# same code module our writer names.
add_custom_command(
  OUTPUT ${interop_build}/Assembly-CSharp.dll ${interop_build}/nrbf_interop.exe
  COMMAND ${CMAKE_COMMAND} -E make_directory ${interop_build}
  COMMAND ${STACKORAMA_MCS} -nologo -warnaserror+ -target:library -out:${interop_build}/Assembly-CSharp.dll
          ${interop_source}/GameData.cs
  COMMAND ${STACKORAMA_MCS} -nologo -warnaserror+ -r:${interop_build}/Assembly-CSharp.dll
          -out:${interop_build}/nrbf_interop.exe ${interop_source}/NrbfInterop.cs
  DEPENDS ${interop_source}/GameData.cs ${interop_source}/NrbfInterop.cs
  COMMENT "Building the .NET save-file interoperability program")
add_custom_target(nrbf_interop_program DEPENDS ${interop_build}/nrbf_interop.exe)

stackorama_test(gamedata_interop_test
  SOURCES ${interop_source}/gamedata_interop_test.cpp
  DEPS stackorama_gamedata
  LABELS "serial;interop")
add_dependencies(gamedata_interop_test nrbf_interop_program)
target_compile_definitions(gamedata_interop_test PRIVATE
  STACKORAMA_MONO="${STACKORAMA_MONO}" NRBF_INTEROP_EXE="${interop_build}/nrbf_interop.exe")
