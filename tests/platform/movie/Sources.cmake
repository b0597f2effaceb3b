# tests of the movie area
