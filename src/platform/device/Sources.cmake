# sources of the device area
