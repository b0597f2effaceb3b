# A layer "low" and a layer "high" with an inside order: base, then a to e
# beside each other, then top.
set(QV_LAYER_MAP "low=1;high/base=2;high/a=3;high/b=3;high/c=3;high/d=3;high/e=3;high/top=4")
set(QV_LAYER_NAMES "1=low;2=high/base;3=high/features;4=high/top")
set(QV_LAYER_TOP 4)
