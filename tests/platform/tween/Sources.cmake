# tests of the tween area
