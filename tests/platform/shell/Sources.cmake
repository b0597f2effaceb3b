# tests of the shell area
