# sources of the text area
