# Fails where listeners an object puts on others are held other than by a
# ListenerScope (src/platform/events/ListenerScope.h), outside the platform
# layer: no StageListeners or ListenerGroup, no removeListenersOf(owner), no
# listener id kept and removed by hand with removeEventListener. A scope
# removes what it holds when it goes, so nothing is left on a source that
# outlives its listener's owner.
# Left out: a widget's removeEventListener that forwards its own interface to
# the item holding its listeners, and the one-click listener a button holds on
# itself, which removes itself when it fires (ScreenUtils::buttonDispatch).
# Run as: cmake -DSOURCE_DIR=<src> -P ListenerHolderCheck.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/SourceScan.cmake)
set(forwarding
  components/dynamicButton/DynamicButton2.cpp
  views/base/ScreenUtils.cpp)
qv_scan_sources(${SOURCE_DIR}
  "(^|[^A-Za-z0-9_])(StageListeners|ListenerGroup)([^A-Za-z0-9_]|$)|removeListenersOf *\\(|(->|\\.)removeEventListener *\\("
  "${forwarding}" all)
qv_fail_outside_platform("${all}" "listeners held by hand; hold them in a ListenerScope (listen, remove, clear)")
