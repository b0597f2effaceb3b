# Fails on a static setter that installs behaviour (`static void set...(std::function`)
# outside the platform layer: behaviour from above goes through a Seam<I>
# (src/utils/Seam.h) filled by its folder's module, and a test fills the seam.
# Run as: cmake -DSOURCE_DIR=<src> -P SeamSetterCheck.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/SourceScan.cmake)
qv_scan_sources(${SOURCE_DIR} "static +void +set[A-Za-z0-9_]*\\( *(const +)?std::function" "" all)
qv_fail_outside_platform("${all}" "static setters of behaviour found; declare a Seam<I> and fill it in the module")
