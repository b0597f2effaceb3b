# tests of the worker area
