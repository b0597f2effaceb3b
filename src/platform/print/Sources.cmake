# sources of the print area
