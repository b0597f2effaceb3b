# sources of the movie area
