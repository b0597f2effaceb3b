# sources of the worker area
