# sources of model/submodels
