# sources of the shell area
