# sources of the storage area
