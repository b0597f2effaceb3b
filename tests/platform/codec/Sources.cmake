# tests of the codec area
