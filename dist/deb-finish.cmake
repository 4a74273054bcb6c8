# SPDX-License-Identifier: Apache-2.0
# CPack runs this on the staged Debian package, before it is packed: what
# Debian's own helpers do for every package. The programs are stripped as
# dh_strip strips them (the compiler's notes too), and the package tells
# lintian which of its tags are wrong for us (dist/lintian-overrides).
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs "${root}/bin/*" "${root}/${CPACK_TESSERY_HELPER_DIR}/*")
foreach(prog IN LISTS programs)
  execute_process(COMMAND "${CPACK_TESSERY_STRIP}" --remove-section=.comment --remove-section=.note "${prog}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(overrides "${root}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY "${CPACK_TESSERY_DIST_DIR}/lintian-overrides" DESTINATION "${overrides}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(RENAME "${overrides}/lintian-overrides" "${overrides}/${CPACK_PACKAGE_NAME}")
