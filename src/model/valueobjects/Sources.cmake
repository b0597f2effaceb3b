# sources of model/valueobjects
