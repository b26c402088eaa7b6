# The build stamp: a 14-character time stamp "dd.mm.yy HH:MM" fixed when the
# build is configured and compiled into the program as the embedded file
# "source/version.txt". SOURCE_DATE_EPOCH, when set, makes it reproducible.
string(TIMESTAMP ORBIVANE_BUILD_STAMP "%d.%m.%y %H:%M")
set(ORBIVANE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(WRITE ${ORBIVANE_GENERATED_DIR}/source/version.txt.new "${ORBIVANE_BUILD_STAMP}")
file(COPY_FILE ${ORBIVANE_GENERATED_DIR}/source/version.txt.new ${ORBIVANE_GENERATED_DIR}/source/version.txt
     ONLY_IF_DIFFERENT)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildStamp.cpp.in ${ORBIVANE_GENERATED_DIR}/BuildStamp.cpp @ONLY)
