# cmake -DFOLDER=<folder> -DSTEP=empty|untouched -P tests_working_folder.cmake
# empty: makes the tests' working folder anew, empty and read-only, before the tests.
# untouched: after the tests, fails and names what they wrote there.
if(STEP STREQUAL "empty")
  if(EXISTS "${FOLDER}")
    file(CHMOD_RECURSE "${FOLDER}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  endif()
  file(REMOVE_RECURSE "${FOLDER}")
  file(MAKE_DIRECTORY "${FOLDER}")
  file(CHMOD "${FOLDER}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                               WORLD_READ WORLD_EXECUTE)
elseif(STEP STREQUAL "untouched")
  file(GLOB_RECURSE written LIST_DIRECTORIES true "${FOLDER}/*")
  file(CHMOD "${FOLDER}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                               WORLD_READ WORLD_EXECUTE)
  if(written)
    list(JOIN written "\n  " lines)
    message(FATAL_ERROR "Tests wrote in the folder they were started from, ${FOLDER}:\n  ${lines}")
  endif()
else()
  message(FATAL_ERROR "STEP must be empty or untouched")
endif()
