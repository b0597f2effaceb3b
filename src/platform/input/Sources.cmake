# sources of the input area
