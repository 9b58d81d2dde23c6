# cmake -DCOMPILER=... -DROOT=... -DSOURCE=... -DREFUSAL=... -P expect_refusal.cmake
#
# SOURCE must compile with KNOWN defined, and fail without it with REFUSAL among the errors, so that
# the test fails for a file that does not compile for some other reason.
set(command ${COMPILER} -std=c++20 -fsyntax-only -I${ROOT} ${SOURCE})

execute_process(COMMAND ${command} -DKNOWN RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not compile even with KNOWN:\n${errors}")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} compiles without KNOWN")
endif()
string(FIND "${errors}" "${REFUSAL}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE} fails without KNOWN, but not with \"${REFUSAL}\":\n${errors}")
endif()
