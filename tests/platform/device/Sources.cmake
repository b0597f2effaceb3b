# tests of the device area
