# sources of the media area
