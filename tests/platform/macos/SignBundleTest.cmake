# The signing step of the bundle, off a Mac: a small project signs its "bundle" with a stand-in for the
# signing tool that writes down its arguments. The step runs after the program is built, runs again on a
# build in which only a resource changed, and hands the identity over as one argument, spaces and all.
#
#   cmake -DSIGN_BUNDLE=<cmake/SignBundle.cmake> -DWORK=<scratch folder> -DGENERATOR=<generator> -P this
cmake_minimum_required(VERSION 3.25)
set(identity "Developer ID Application: Jane Doe (AB12CD34EF)")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/source)

file(WRITE ${WORK}/codesign "#!/bin/sh\n"
  "[ -e \"${WORK}/build/Program.app/Contents/MacOS/program\" ] || echo 'signed before the program was there'\n"
  "for argument in \"$@\"; do echo \"[$argument]\"; done >>\"${WORK}/calls\"\necho end >>\"${WORK}/calls\"\n")
file(CHMOD ${WORK}/codesign PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${WORK}/source/resource.txt "first\n")
file(WRITE ${WORK}/source/main.c "int main(void) { return 0; }\n")
# As a Mac bundle is made: a program linked into the bundle, and a resource copied in as a step of the
# same target, which does not link it again.
file(WRITE ${WORK}/source/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(Signing C)
include(${SIGN_BUNDLE})
set(bundle \${CMAKE_BINARY_DIR}/Program.app)
add_executable(program main.c \${bundle}/Contents/Resources/resource.txt)
set_target_properties(program PROPERTIES RUNTIME_OUTPUT_DIRECTORY \${bundle}/Contents/MacOS)
add_custom_command(OUTPUT \${bundle}/Contents/Resources/resource.txt
  COMMAND \${CMAKE_COMMAND} -E copy \${CMAKE_SOURCE_DIR}/resource.txt \${bundle}/Contents/Resources/resource.txt
  DEPENDS \${CMAKE_SOURCE_DIR}/resource.txt)
pellimor_sign_bundle(TARGET program BUNDLE \${bundle} IDENTITY \"${identity}\" CODESIGN ${WORK}/codesign)
")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed:\n${output}")
  endif()
  if(output MATCHES "signed before the program was there")
    message(FATAL_ERROR "The bundle was signed before its program was built:\n${output}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -G ${GENERATOR} -S ${WORK}/source -B ${WORK}/build)
run(${CMAKE_COMMAND} --build ${WORK}/build)
file(WRITE ${WORK}/source/resource.txt "second\n")
run(${CMAKE_COMMAND} --build ${WORK}/build)

file(READ ${WORK}/calls calls)
set(one "[--force]\n[--sign]\n[${identity}]\n[${WORK}/build/Program.app]\nend\n")
if(NOT calls STREQUAL "${one}${one}")
  message(FATAL_ERROR "Expected two signings, each with these arguments:\n${one}\ngot:\n${calls}")
endif()
