# tests of the display area
