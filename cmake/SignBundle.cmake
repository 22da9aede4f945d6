# Signs a bundle as the last step of every build of its target, whatever changed in it: the seal covers the
# information and the resources as well as the program, so a seal made only when the program links breaks
# as soon as a resource alone changes. Signing an unchanged bundle again costs a moment and changes nothing.
#
#   pellimor_sign_bundle(TARGET target BUNDLE bundle-directory IDENTITY identity [CODESIGN program])
#
# The identity goes to the signing tool as one argument, whatever spaces it holds ("Developer ID
# Application: Name (TEAM)"); "-" signs ad hoc.
function(pellimor_sign_bundle)
  cmake_parse_arguments(PARSE_ARGV 0 sign "" "TARGET;BUNDLE;IDENTITY;CODESIGN" "")
  if(NOT sign_CODESIGN)
    find_program(PELLIMOR_CODESIGN codesign REQUIRED DOC "The tool that signs the Mac bundle")
    set(sign_CODESIGN ${PELLIMOR_CODESIGN})
  endif()
  # A custom target is never up to date, so it runs on every build, after the target it depends on.
  add_custom_target(${sign_TARGET}_signature ALL
    COMMAND ${sign_CODESIGN} --force --sign ${sign_IDENTITY} ${sign_BUNDLE}
    COMMENT "Signing ${sign_BUNDLE}"
    VERBATIM)
  add_dependencies(${sign_TARGET}_signature ${sign_TARGET})
endfunction()
