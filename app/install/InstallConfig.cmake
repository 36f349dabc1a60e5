# Run by cmake --install, after the program itself: links it into bin/, puts
# Config.Ini into the program folder only where none lies there yet, so that a
# file the user changed is never overwritten, and writes the desktop entry
# with the program's installed path.
set(program_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@QORVAN_PROGRAM_DIR@")
set(bin_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@")
file(MAKE_DIRECTORY "${bin_dir}")
file(RELATIVE_PATH link_target "${bin_dir}" "${program_dir}/qorvans")
file(CREATE_LINK "${link_target}" "${bin_dir}/qorvans" SYMBOLIC)
message(STATUS "Linking: ${bin_dir}/qorvans -> ${link_target}")
if(EXISTS "${program_dir}/Config.Ini")
  message(STATUS "Kept: ${program_dir}/Config.Ini")
else()
  file(INSTALL "@CMAKE_CURRENT_SOURCE_DIR@/install/Config.Ini" DESTINATION "${program_dir}")
endif()

set(QORVAN_PROGRAM "${CMAKE_INSTALL_PREFIX}/@QORVAN_PROGRAM_DIR@/qorvans")
set(entry_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@/applications")
configure_file("@CMAKE_CURRENT_SOURCE_DIR@/install/qorvan.desktop.in" "${entry_dir}/qorvan.desktop" @ONLY)
message(STATUS "Installing: ${entry_dir}/qorvan.desktop")
