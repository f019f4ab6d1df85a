# Installs the build into a scratch DESTDIR and checks that the installed program runs and
# that every file lands where the desktop looks for it.
# -DBUILD_DIR=… -DSCRATCH=… -DGUI=ON|OFF
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(prefix /usr)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${SCRATCH}"
            ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix ${prefix}
    RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(root "${SCRATCH}${prefix}")

set(expected bin/moshu share/moshu/data/paras share/moshu/data/fonts)
if(GUI)
    list(APPEND expected
        ${LIBDIR}/moshu/moshu-gui.so
        share/applications/org.moshu.Moshu.desktop
        share/icons/hicolor/scalable/apps/org.moshu.Moshu.svg
        share/metainfo/org.moshu.Moshu.metainfo.xml)
endif()
foreach(f IN LISTS expected)
    if(NOT EXISTS "${root}/${f}")
        file(GLOB_RECURSE got RELATIVE "${root}" "${root}/*")
        list(FILTER got EXCLUDE REGEX "^share/moshu/data/")
        message(FATAL_ERROR "not installed: ${f}\ninstalled: ${got}")
    endif()
endforeach()

# The installed program runs on its own (no data folder named in the environment).
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=MOSHU_DATA_DIR "${root}/bin/moshu" params --defaults 0
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"styles\"")
    message(FATAL_ERROR "installed moshu params failed (${rc}): ${err}")
endif()

if(GUI)
    file(READ "${root}/share/applications/org.moshu.Moshu.desktop" desktop)
    if(NOT desktop MATCHES "MimeType=text/plain;inode/directory;")
        message(FATAL_ERROR "the launcher does not open texts and folders")
    endif()
    # The validators run only where they are installed.
    find_program(desktop_validate desktop-file-validate)
    if(desktop_validate)
        execute_process(COMMAND ${desktop_validate}
                                "${root}/share/applications/org.moshu.Moshu.desktop"
                        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "desktop-file-validate: ${out}")
        endif()
    endif()
    find_program(appstreamcli appstreamcli)
    if(appstreamcli)
        execute_process(COMMAND ${appstreamcli} validate --no-net
                                "${root}/share/metainfo/org.moshu.Moshu.metainfo.xml"
                        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "appstreamcli validate: ${out}")
        endif()
    endif()
endif()
file(REMOVE_RECURSE "${SCRATCH}")
