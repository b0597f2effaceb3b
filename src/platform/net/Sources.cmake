# sources of the net area
