# sources of the sqlite area
