# sources of the display area
