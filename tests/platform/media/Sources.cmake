# tests of the media area
