# cmake -DDIR=<folder> -P CheckTestdata.cmake: fails, naming the folder, when
# the reference save files the save tests compare with are not there.
if(DEFINED ENV{VASTYN_TESTDATA_DIR} AND NOT "$ENV{VASTYN_TESTDATA_DIR}" STREQUAL "")
  set(DIR "$ENV{VASTYN_TESTDATA_DIR}")
endif()
set(missing "")
foreach(set new-game mid-game)
  foreach(file GameData.dat MySaveDataSettings.dat MySaveViewAds.dat expected.json)
    if(NOT EXISTS "${DIR}/saves/${set}/${file}")
      list(APPEND missing "saves/${set}/${file}")
    endif()
  endforeach()
endforeach()
if(NOT IS_DIRECTORY "${DIR}/saves")
  message(FATAL_ERROR "The reference save files are missing: there is no folder ${DIR}/saves. "
                      "They come with the shared folder beside the clone (../shared/testdata), "
                      "or set VASTYN_TESTDATA_DIR to where they are. The save tests that read them were skipped.")
elseif(missing)
  list(JOIN missing ", " names)
  message(FATAL_ERROR "Reference save files are missing in ${DIR}: ${names}.")
endif()
message(STATUS "Reference save files found in ${DIR}")
