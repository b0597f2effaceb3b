# tests of the text area
