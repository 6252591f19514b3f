# Builds the release program folder as scripts/run.sh builds it, so that the distribution's
# tests measure that folder as it is. Run with -DSOURCE_DIR=the source tree; a build that is
# up to date takes a moment. It shares the machine with the tests that run meanwhile: half the
# cores, at least two and at most six.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR jobs "${cores} / 2")
if(jobs LESS 2)
  set(jobs 2)
endif()
if(jobs GREATER 6)
  set(jobs 6)
endif()
foreach(step "--preset;release" "--build;--preset;release;-j;${jobs}")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cmake ${step} failed: ${failed}")
  endif()
endforeach()
