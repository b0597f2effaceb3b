# tests of the print area
