# Packaging: the install rules and the Debian package (cpack in the build folder gives
# pelinor-tv_<version>_amd64.deb), and the Windows installer's Inno Setup script, configured into
# the build folder as PelinorTV.iss. Only the program goes in: tests, benchmarks and the tools
# (pelinor-demo, pelinor-tani) have no install rules.

set(PAKET_DIZINI ${CMAKE_CURRENT_LIST_DIR})

# ---- Windows installer script (compiled with ISCC on Windows; see README, "Packages")
# The staging folder the script takes its files from, beside it: PelinorTV.exe, data\ and the
# windeployqt output with libmpv-2.dll.
set(PAKET_HAZIRLIK_DIZINI deploy)
file(TO_NATIVE_PATH "${PROJECT_SOURCE_DIR}/host/windows/PelinorTV.ico" PAKET_KURULUM_SIMGESI)
# Configured on every system (tests/paket checks it here); compiled on Windows.
configure_file(${PAKET_DIZINI}/PelinorTV.iss.in ${CMAKE_BINARY_DIR}/PelinorTV.iss @ONLY NEWLINE_STYLE CRLF)

if(NOT (UNIX AND NOT APPLE))
  return()
endif()

# ---- Linux install layout: the program in /usr/lib/pelinor-tv, as the build folder has it
# (the executable, data/libapp.so, the update helper and its root-side installer), and a link to it in /usr/bin.
set(PAKET_ADI pelinor-tv)
set(PAKET_PROGRAM_DIZINI lib/${PAKET_ADI})
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Installed without RUNPATH: the build's is removed, and the one qt_standard_project_setup()
# gives for an install ($ORIGIN/../lib) has nothing to find; the libraries come from the system.
set_target_properties(PelinorTV app PROPERTIES INSTALL_RPATH "")
install(TARGETS PelinorTV RUNTIME DESTINATION ${PAKET_PROGRAM_DIZINI})
# A library that is loaded, not run: 0644 as Debian installs shared libraries.
install(TARGETS app
        LIBRARY DESTINATION ${PAKET_PROGRAM_DIZINI}/data
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/host/linux/pelinor-tv-guncelle ${PROJECT_SOURCE_DIR}/host/linux/pelinor-tv-kur
        DESTINATION ${PAKET_PROGRAM_DIZINI})
# The polkit action pkexec asks the administrator's consent under when the helper runs the
# root-side installer: a message of its own, and only /usr/lib/pelinor-tv/pelinor-tv-kur.
install(FILES ${PAKET_DIZINI}/tv.pelinor.kur.policy DESTINATION share/polkit-1/actions)
# The link is relative, so the installed tree works wherever it is unpacked; the program finds
# data/ beside the link's target (applicationDirPath resolves the link).
install(CODE "
  set(hedef \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${hedef}\")
  file(REMOVE \"\${hedef}/${PAKET_ADI}\")
  file(CREATE_LINK ../${PAKET_PROGRAM_DIZINI}/PelinorTV \"\${hedef}/${PAKET_ADI}\" SYMBOLIC)
  message(STATUS \"Installing: \${hedef}/${PAKET_ADI} -> ../${PAKET_PROGRAM_DIZINI}/PelinorTV\")
")

install(FILES ${PAKET_DIZINI}/${PAKET_ADI}.desktop DESTINATION share/applications)

# Icons: simge.png is 256 x 256 and goes in at that size; the smaller hicolor sizes are scaled
# down from it at build time.
find_program(PAKET_CONVERT convert REQUIRED)
set(PAKET_SIMGE ${PROJECT_SOURCE_DIR}/assets/img/simge.png)
set(PAKET_SIMGE_DOSYALARI)
foreach(boyut 16 24 32 48 64 128)
  set(cikti ${CMAKE_BINARY_DIR}/paket/simgeler/${boyut}x${boyut}/${PAKET_ADI}.png)
  add_custom_command(
      OUTPUT ${cikti}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/paket/simgeler/${boyut}x${boyut}
      COMMAND ${PAKET_CONVERT} ${PAKET_SIMGE} -resize ${boyut}x${boyut} -strip
              -define png:exclude-chunks=date,time ${cikti}
      DEPENDS ${PAKET_SIMGE}
      VERBATIM)
  list(APPEND PAKET_SIMGE_DOSYALARI ${cikti})
  install(FILES ${cikti} DESTINATION share/icons/hicolor/${boyut}x${boyut}/apps)
endforeach()
add_custom_target(paket-simgeler ALL DEPENDS ${PAKET_SIMGE_DOSYALARI})
install(FILES ${PAKET_SIMGE} DESTINATION share/icons/hicolor/256x256/apps RENAME ${PAKET_ADI}.png)

# The copyright file, with the licence of the fonts compiled into the library, indented as the
# Debian copyright format wants it (a lone "." for an empty line).
file(READ ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE.txt PAKET_YAZI_TIPI_LISANSI)
string(REGEX REPLACE "\n+$" "" PAKET_YAZI_TIPI_LISANSI "${PAKET_YAZI_TIPI_LISANSI}")
string(REPLACE "\n" "\n " PAKET_YAZI_TIPI_LISANSI " ${PAKET_YAZI_TIPI_LISANSI}")
string(REGEX REPLACE "\n [ \t]*\n" "\n .\n" PAKET_YAZI_TIPI_LISANSI "${PAKET_YAZI_TIPI_LISANSI}")
string(REGEX REPLACE "\n [ \t]*\n" "\n .\n" PAKET_YAZI_TIPI_LISANSI "${PAKET_YAZI_TIPI_LISANSI}")
configure_file(${PAKET_DIZINI}/copyright.in ${CMAKE_BINARY_DIR}/paket/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE.txt)
install(FILES ${CMAKE_BINARY_DIR}/paket/copyright DESTINATION share/doc/${PAKET_ADI})

# ---- The Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PAKET_ADI})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_CONTACT "Pelinor TV <destek@pelinor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "television client for the Pelinor TV service")
set(CPACK_PACKAGE_DESCRIPTION [[
Pelinor TV signs the device in at the provider's panel by itself and plays
its live channels, radio stations, films and series. It is worked fully from
the keyboard, like a set-top box, and speaks Turkish, English, French and
German.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the executable and the library link come from dpkg-shlibdeps; the QML modules
# they import at run time it cannot see, so they are named here: QtQuick (with QtQml and its
# WorkerScript), QtQuick.Controls.Basic and what its controls are made of (the templates).
# The programme guide's store needs Qt SQL's SQLite driver, a plugin loaded at run time, named
# here for the same reason.
# tests/paket checks this list against the imports of lib/ and what the program loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qml6-module-qtquick, qml6-module-qtqml, qml6-module-qtqml-workerscript, qml6-module-qtquick-controls, qml6-module-qtquick-templates")
# The update helper asks for the administrator's consent through pkexec.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS pkexec)
include(CPack)
