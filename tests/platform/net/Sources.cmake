# tests of the net area
