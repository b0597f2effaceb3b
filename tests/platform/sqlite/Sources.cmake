# tests of the sqlite area
