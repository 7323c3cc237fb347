# Shortcuts in front of dev.sh, which installs what is missing, builds and runs.
.PHONY: run test bench
run:
	./dev.sh run
test:
	./dev.sh test
bench:
	./dev.sh bench
