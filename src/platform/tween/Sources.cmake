# sources of the tween area
