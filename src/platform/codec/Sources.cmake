# sources of the codec area
